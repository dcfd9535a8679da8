# The browser's GLFW and OpenGL, as Emscripten provides them: GLFW's API over
# the page's canvas and window events, and fixed-function OpenGL emulated on
# WebGL. Nothing is downloaded: both are Emscripten's own JavaScript.
add_library(glfw INTERFACE IMPORTED)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sLEGACY_GL_EMULATION)
