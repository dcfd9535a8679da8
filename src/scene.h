#pragma once

// Draws one frame of the turning triangle into the current OpenGL context's
// back buffer, one degree further about the vertical axis than the last one.
void draw_scene();
