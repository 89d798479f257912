#pragma once
// Small helpers for GL shader programs.
#include <epoxy/gl.h>

#include <string>

namespace desktop {

// Compiles and links a program; throws std::runtime_error with the driver's log on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);

}  // namespace desktop
