// Serves the browser build (build/web/app) on 127.0.0.1, compressed with gzip as a web server
// would send it. Usage: node scripts/web-server.mjs [PORT] [FOLDER]; port 0 picks a free one.
// Prints "serving http://127.0.0.1:PORT/" once it listens. Also imported by the browser tests.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve} from "node:path";
import {gzipSync} from "node:zlib";
import {fileURLToPath} from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};

/// Starts the server on `port` for `folder`; resolves to {server, url}.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const zipped = new Map();  // "path@mtime" → gzip bytes, made once per version of a file
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (path === "/") path = "/splash-rider.html";
    const file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    let body, version;
    try {
      body = await readFile(file);
      version = `${file}@${(await stat(file)).mtimeMs}`;
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = {"Content-Type": kTypes[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"};
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      if (!zipped.has(version)) zipped.set(version, gzipSync(body, {level: 9}));
      body = zipped.get(version);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[2] ?? 8080);
  const folder = process.argv[3] ?? join(fileURLToPath(new URL("..", import.meta.url)), "build/web/app");
  const {url} = await serve(folder, port);
  console.log(`serving ${url}`);
}
