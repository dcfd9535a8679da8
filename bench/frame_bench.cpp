// frame_bench: what one frame costs: the program's real frame (poll, draw_scene, swap)
// against a bare one (poll, clear, swap) in the same 800 x 600 window.

#include "scene.h"

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

GLFWwindow *window = nullptr;

void real_frame(benchmark::State &state)
{
    for (auto _ : state) {
        glfwPollEvents();
        draw_scene();
        glfwSwapBuffers(window);
    }
}

void bare_frame(benchmark::State &state)
{
    for (auto _ : state) {
        glfwPollEvents();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
    }
}

// The driver renders on its own threads, so wall-clock time is what counts.
BENCHMARK(real_frame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(bare_frame)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (glfwInit() == GLFW_FALSE) {
        std::fputs("frame_bench: no display\n", stderr);
        return 1;
    }
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window = glfwCreateWindow(800, 600, "Simple example", nullptr, nullptr);
    if (window == nullptr) {
        std::fputs("frame_bench: no OpenGL window\n", stderr);
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    set_up_scene();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
