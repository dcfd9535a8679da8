// scene: clears, turns and draws the triangle, one frame per call.
#include "scene.h"

// Windows' <GL/gl.h> uses APIENTRY and WINGDIAPI, which <windows.h> defines.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#endif
#include <GL/gl.h>

namespace {

constexpr int frames_per_turn = 360;

// Frames drawn since the modelview matrix last held an exact full turn.
int frames_into_turn = 0;

} // namespace

void set_up_scene()
{
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
}

void resize_scene(int width, int height)
{
    glViewport(0, 0, width, height);
}

void draw_scene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The rotation accumulates in the modelview matrix. Multiplying single
    // precision rotations onto it forever lets rounding grow until the
    // triangle visibly stretches, so each completed turn restores the exact
    // identity that it stands for.
    if (++frames_into_turn == frames_per_turn) {
        frames_into_turn = 0;
        glLoadIdentity();
    } else {
        glRotatef(1.0F, 0.0F, 1.0F, 0.0F);
    }

    glBegin(GL_TRIANGLES);
    glColor3f(1.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 1.0F, 0.0F);
    glColor3f(0.0F, 1.0F, 0.0F);
    glVertex3f(-1.0F, -1.0F, 0.0F);
    glColor3f(0.0F, 0.0F, 1.0F);
    glVertex3f(1.0F, -1.0F, 0.0F);
    glEnd();
}
