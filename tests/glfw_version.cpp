// glfw_version: prints the version string of the GLFW library that a program
// loads here (LD_LIBRARY_PATH included), e.g. "3.4.0 Wayland X11 GLX ...":
// the tests look up what differs between versions by its first word.
#include <GLFW/glfw3.h>

#include <cstdio>

int main()
{
    return std::puts(glfwGetVersionString()) < 0 ? 1 : 0;
}
