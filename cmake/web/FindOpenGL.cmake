# The web build's OpenGL: emscripten turns the OpenGL ES 3.0 calls into WebGL 2 by itself
# (-sMAX_WEBGL_VERSION=2 at link time), so there is no library to find.
set(OpenGL_FOUND TRUE)
set(OPENGL_FOUND TRUE)
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()
