// resize_window: gives the program's window a client area of WIDTH x HEIGHT
// from another Windows program, as Windows itself lets any program do.
// Usage: resize_window WIDTH HEIGHT
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: resize_window WIDTH HEIGHT\n", stderr);
        return 2;
    }
    HWND window = FindWindowA(nullptr, WINDOW_TITLE);
    if (window == nullptr) {
        std::fputs("resize_window: no window titled \"" WINDOW_TITLE "\"\n", stderr);
        return 1;
    }
    // The size SetWindowPos takes includes the frame.
    RECT frame{0, 0, std::atoi(argv[1]), std::atoi(argv[2])};
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    if (AdjustWindowRectEx(&frame, style, FALSE, ex_style) == FALSE ||
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) == FALSE) {
        std::fprintf(stderr, "resize_window: failed, Windows error %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
