/*
 * Turns a vertex and a fragment body into a linked GL program and sets its uniforms. The
 * constructor puts the preamble for the current context before each body, compiles both, links
 * them, and stores the result in program_ only after the link succeeded, so a non-empty handle
 * means a linked program. A failed compile or link is logged and leaves the handle empty. The
 * setters write to whichever program is current, so Use() has to come before them.
 */
#include "platform/gl/shader_program.h"

#include <vector>

#include "engine/core/log.h"
#include "platform/gl/gl_api.h"

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating zero in the length, so 0 or 1 means there is no message. Keeping at
  // least one zeroed char means the string built below is terminated even then.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  std::string line(text.data());
  // One log line: fold the driver's multi-line message.
  for (char& c : line)
    if (c == '\n') c = ' ';
  return line;
}

gl::Shader CompileStage(std::string_view name, GLenum stage, std::string_view body) {
  std::string source = ShaderPreamble(!gl::IsDesktopGl()) + std::string(body);
  const char* text = source.c_str();
  gl::Shader shader(glCreateShader(stage));
  glShaderSource(shader.get(), 1, &text, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    engine::log::Error(std::string("shader '") + std::string(name) + "' (" +
                       (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       ") does not compile: " + InfoLog(shader.get(), false));
    return {};
  }
  return shader;
}

}  // namespace

std::string ShaderPreamble(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
            : "#version 330 core\n";
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
  gl::Shader vs = CompileStage(name, GL_VERTEX_SHADER, vertexBody);
  gl::Shader fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody);
  // Both stages are compiled before this test, so a single run logs the errors of both.
  if (!vs || !fs) return;
  gl::Program program(glCreateProgram());
  glAttachShader(program.get(), vs.get());
  glAttachShader(program.get(), fs.get());
  glLinkProgram(program.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    engine::log::Error("shader '" + std::string(name) + "' does not link: " + InfoLog(program.get(), true));
    return;
  }
  // A deleted shader lives on while it is attached to a program, and the linked program no longer
  // needs either one.
  glDetachShader(program.get(), vs.get());
  glDetachShader(program.get(), fs.get());
  program_ = std::move(program);
}

void ShaderProgram::Use() const { glUseProgram(program_.get()); }

GLint ShaderProgram::Uniform(const char* name) const {
  // The empty program answers -1 too, without asking GL about program 0.
  return program_ ? glGetUniformLocation(program_.get(), name) : -1;
}

void ShaderProgram::Set(const char* name, float v) const { glUniform1f(Uniform(name), v); }
void ShaderProgram::Set(const char* name, int v) const { glUniform1i(Uniform(name), v); }
void ShaderProgram::Set(const char* name, engine::Vec2 v) const { glUniform2f(Uniform(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, engine::Vec3 v) const { glUniform3f(Uniform(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, engine::Color v) const { glUniform4f(Uniform(name), v.r, v.g, v.b, v.a); }
void ShaderProgram::Set(const char* name, const engine::Mat4& m) const {
  // GL_FALSE means no transpose, so Data() has to give the 16 floats column by column.
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.Data());
}

}  // namespace platform
