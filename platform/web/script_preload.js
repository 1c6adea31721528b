// Before the module's main runs: with ?script=URL, fetches the play-test script and writes it
// into the module's file system at /page-script.json, where main hands it to the script player
// as --script reads a file on the desktop. Leaves Module.srPageScript = {} once the file is
// written, or {error} when the script could not be fetched; nothing without ?script. The page
// starts either way: main reports the error.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const url = new URLSearchParams(location.search).get("script");
  if (url === null) return;
  addRunDependency("srPageScript");
  const done = (result) => {
    Module.srPageScript = result;
    removeRunDependency("srPageScript");
  };
  fetch(new URL(url, location.href), {cache: "no-store"})
    .then((response) => (response.ok ? response.text() : Promise.reject(`HTTP ${response.status}`)))
    .then((text) => {
      FS.writeFile("/page-script.json", text);
      done({});
    })
    .catch((reason) => done({error: `cannot fetch ${url} (${reason})`}));
});
