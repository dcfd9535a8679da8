// scene: the turning red, green and blue triangle, drawn with fixed-function OpenGL.
#pragma once

// Makes the background opaque black. Called once, with the context current,
// before the first frame: the default clear colour has alpha 0, which
// compositors that honour alpha show as a see-through window.
void set_up_scene();

// Fits the picture to a framebuffer of the given size in pixels. Window
// managers and compositors can change a fixed-size window's size (full
// screen, tiling, another client's request); the picture must follow.
void resize_scene(int width, int height);

// Draws one frame of the turning triangle into the current OpenGL context's
// back buffer, one degree further about the vertical axis than the last one.
void draw_scene();
