/*
 * Turns GLSL source text into a linked program: buildProgram compiles each stage, links both, and
 * reports failure by exception with the driver's log. No half-built program is ever returned.
 */
#include "GlShader.h"

#include <stdexcept>
#include <vector>

namespace desktop {

namespace {
// The driver's log of a shader or program object.
template <class GetLength, class GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
  GLint len = 0;
  getLength(object, GL_INFO_LOG_LENGTH, &len);
  // One byte at least, zero-filled by the vector, so a driver that reports length 0 still yields a
  // valid empty string.
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  getLog(object, len, nullptr, log.data());
  return log.data();
}

GLuint compile(GLenum kind, const char* source, const std::string& name) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is read before the delete.
    std::string log = infoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    throw std::runtime_error("shader '" + name + "' does not compile: " + log);
  }
  return s;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it once the program goes, so the caller
  // has just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(p, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(p);
    throw std::runtime_error("shader '" + name + "' does not link: " + log);
  }
  return p;
}

}  // namespace desktop
