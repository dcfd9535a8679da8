// acceptance: the Windows program as its user meets it, checked from outside
// through the Win32 API alone, on Windows or under Wine. It starts
// PROGRAM.exe and waits for one of its two paths:
//   windowed: a window with the tests' title (tests/window-title.txt) and
//     an 800 x 600 client area that the user cannot resize or maximize, a
//     turning red, green and blue triangle on black, keys other than Escape
//     doing nothing, and Escape, Shift+Escape and a close request (WM_CLOSE)
//     each ending it with status 0, each in a run of its own;
//   error: it ends before showing a window, with a first line on standard
//     output (the library's description) and exit code -1 (0xFFFFFFFF).
// It prints the screen's size first, then the path it took; with --expect,
// the other path fails, and so does an end by a Windows error status (a
// missing DLL, a crash), named. A failed check prints
// "FAIL: CHECK: expected ..., observed ...", ends the program, keeps the last
// two pictures of its window as BMP files (in the folder named by
// ACCEPTANCE_EVIDENCE, else the current one) and exits with 1.
// Usage: acceptance PROGRAM.exe [--expect windowed|error]
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellscalingapi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int expected_width = 800;
constexpr int expected_height = 600;
constexpr const char *expected_title = WINDOW_TITLE;
// Every wait gives up after this much elapsed time, trying again this often.
constexpr ULONGLONG wait_ms = 60000;
constexpr DWORD retry_ms = 100;
// Time kept, before the test's own time limit, to end the program and report.
constexpr ULONGLONG reporting_ms = 10000;

// A picture of the client area, as 32-bit BGRX rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// One of the program's output pipes, read to its end by a thread of ours so
// that the program never blocks on a full pipe.
struct Output {
    HANDLE pipe = nullptr;
    HANDLE reader = nullptr;
    std::string text;
};

// Keys pressed together, in order, and released in the reverse order.
struct Keys {
    const char *name;
    std::vector<WORD> codes;
};

// The program under test, in its current run, named for what should end it
// ("error" on the error path).
PROCESS_INFORMATION program{};
HWND window = nullptr;
Output program_stdout;
Output program_stderr;
std::string run_name;
// Ends the program, and anything it started, should we end first.
HANDLE job = nullptr;
// The last two pictures taken of the window: the evidence of a failure.
Picture previous_picture;
Picture latest_picture;
// When every wait gives up, should the test's time limit come first; 0: none.
ULONGLONG deadline = 0;

// say LINE: one line of our report, on standard output.
void say(const std::string &line)
{
    static_cast<void>(std::fputs((line + "\n").c_str(), stdout));
}

// Exit statuses that Windows gives a program it ends: it did not load, or it
// crashed.
struct WindowsStatus {
    DWORD code;
    const char *name;
    const char *cause;
};
constexpr std::array<WindowsStatus, 11> windows_statuses = {{
    {0xC0000135, "STATUS_DLL_NOT_FOUND", "a DLL it needs was not found"},
    {0xC0000139, "STATUS_ENTRYPOINT_NOT_FOUND", "a function it imports is not in its DLL"},
    {0xC000007B, "STATUS_INVALID_IMAGE_FORMAT", "it or a DLL it needs is not for this Windows"},
    {0xC0000142, "STATUS_DLL_INIT_FAILED", "a DLL it needs failed to start"},
    {0xC0000005, "STATUS_ACCESS_VIOLATION", "it crashed: an access violation"},
    {0xC00000FD, "STATUS_STACK_OVERFLOW", "it crashed: a stack overflow"},
    {0xC000001D, "STATUS_ILLEGAL_INSTRUCTION", "it crashed: an illegal instruction"},
    {0xC0000094, "STATUS_INTEGER_DIVIDE_BY_ZERO", "it crashed: a division by zero"},
    {0xC0000374, "STATUS_HEAP_CORRUPTION", "it crashed: a corrupted heap"},
    {0xC0000409, "STATUS_STACK_BUFFER_OVERRUN", "it ended itself at once (a fast fail)"},
    {0x80000003, "STATUS_BREAKPOINT", "it crashed: a breakpoint"},
}};

const WindowsStatus *windows_status(DWORD status)
{
    for (const WindowsStatus &known : windows_statuses) {
        if (known.code == status) {
            return &known;
        }
    }
    return nullptr;
}

// An exit status as Windows' signed value beside its 32 bits, and the cause
// of one that Windows gave.
std::string status_text(DWORD status)
{
    std::array<char, 32> text{};
    static_cast<void>(std::snprintf( // NOLINT(cppcoreguidelines-pro-type-vararg): formats a number
        text.data(), text.size(), "%ld (0x%08lX", static_cast<long>(static_cast<LONG>(status)),
        static_cast<unsigned long>(status)));
    const WindowsStatus *known = windows_status(status);
    return text.data() + (known == nullptr
                              ? std::string(")")
                              : ", " + std::string(known->name) + ": " + known->cause + ")");
}

std::string windows_error(const char *call, DWORD error = GetLastError())
{
    std::array<char, 256> message{};
    DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, message.data(), static_cast<DWORD>(message.size()), nullptr);
    while (length > 0 && (message.at(length - 1) == '\n' || message.at(length - 1) == '\r')) {
        --length;
    }
    return std::string(call) + " failed, Windows error " + std::to_string(error) +
           (length > 0 ? " (" + std::string(message.data(), length) + ")" : "");
}

bool running()
{
    return program.hProcess != nullptr && WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD exit_status()
{
    DWORD status = 0;
    GetExitCodeProcess(program.hProcess, &status);
    return status;
}

// The whole output, once its pipe has closed; empty while it may still grow.
bool output_complete(const Output &output)
{
    return output.reader != nullptr && WaitForSingleObject(output.reader, 0) == WAIT_OBJECT_0;
}

void save_bmp(const Picture &picture, const std::string &path)
{
    BITMAPINFOHEADER info{};
    info.biSize = static_cast<DWORD>(sizeof info);
    info.biWidth = picture.width;
    info.biHeight = -picture.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = static_cast<DWORD>(sizeof header + sizeof info);
    header.bfSize = header.bfOffBits + static_cast<DWORD>(picture.pixels.size());
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        say("  could not keep " + path + ": " + windows_error("CreateFile"));
        return;
    }
    DWORD written = 0;
    const bool saved =
        WriteFile(file, &header, static_cast<DWORD>(sizeof header), &written, nullptr) != FALSE &&
        WriteFile(file, &info, static_cast<DWORD>(sizeof info), &written, nullptr) != FALSE &&
        WriteFile(file, picture.pixels.data(), static_cast<DWORD>(picture.pixels.size()), &written,
                  nullptr) != FALSE;
    CloseHandle(file);
    say(std::string(saved ? "  kept " : "  could not write ") + path);
}

void keep_evidence()
{
    std::array<char, MAX_PATH> folder{};
    const auto size = static_cast<DWORD>(folder.size());
    DWORD length = GetEnvironmentVariableA("ACCEPTANCE_EVIDENCE", folder.data(), size);
    if (length == 0 || length >= size) {
        length = GetCurrentDirectoryA(size, folder.data());
    }
    const std::string prefix =
        std::string(length > 0 && length < size ? folder.data() : ".") + "\\acceptance-" + run_name;
    if (!previous_picture.pixels.empty()) {
        save_bmp(previous_picture, prefix + "-previous.bmp");
    }
    if (!latest_picture.pixels.empty()) {
        save_bmp(latest_picture, prefix + "-latest.bmp");
    }
}

void show_output(const char *name, const Output &output)
{
    if (output_complete(output) && !output.text.empty()) {
        say(std::string("--- the program's ") + name + ":\n" + output.text);
    }
}

// The one way to fail: says which check, expected beside observed; ends the
// program, keeps the evidence, exits with 1.
[[noreturn]] void fail(const std::string &check, const std::string &expected,
                       const std::string &observed)
{
    say("FAIL: " + check + ": expected " + expected + ", observed " + observed);
    say(run_name == "error" ? "  (on the error path)"
                            : "  (in the run to be ended by " + run_name + ")");
    if (running()) {
        TerminateProcess(program.hProcess, 1);
        WaitForSingleObject(program.hProcess, 5000);
    }
    // And what it started, which may hold its pipes open.
    if (job != nullptr) {
        TerminateJobObject(job, 1);
    }
    keep_evidence();
    // Its output is whole once the pipes have closed.
    WaitForSingleObject(program_stdout.reader, 5000);
    WaitForSingleObject(program_stderr.reader, 5000);
    show_output("standard output", program_stdout);
    show_output("standard error", program_stderr);
    // A reader still going writes into our globals, which exit() would destroy
    // under it: ExitProcess ends the other threads before anything is torn down.
    static_cast<void>(std::fflush(stdout));
    static_cast<void>(std::fflush(stderr));
    ExitProcess(1);
}

// wait_until CHECK EXPECTED CONDITION: tries CONDITION (which says what it saw
// in `observed`) every retry_ms until it holds, and fails after wait_ms, or at
// the deadline. A transient failure is only "not yet".
template <typename Condition>
void wait_until(const std::string &check, const std::string &expected, Condition condition)
{
    const ULONGLONG started = GetTickCount64();
    const bool limited = deadline != 0 && deadline < started + wait_ms;
    const ULONGLONG give_up = limited ? deadline : started + wait_ms;
    std::string observed;
    while (!condition(observed)) {
        const ULONGLONG now = GetTickCount64();
        if (now >= give_up) {
            fail(check, expected,
                 observed + ", for " + std::to_string((now - started + 500) / 1000) + " s" +
                     (limited ? " (the test's time limit is near)" : ""));
        }
        Sleep(retry_ms);
    }
}

// set_deadline: TEST_TIME_LIMIT, where set, is the seconds this test has from
// our start (CTest's limit, or what a script has left of it); the waits end
// in time to report within it.
void set_deadline()
{
    std::array<char, 16> limit{};
    const auto size = static_cast<DWORD>(limit.size());
    const DWORD length = GetEnvironmentVariableA("TEST_TIME_LIMIT", limit.data(), size);
    if (length == 0 || length >= size) {
        return;
    }
    const long seconds = std::strtol(limit.data(), nullptr, 10);
    const ULONGLONG limit_ms = seconds > 0 ? static_cast<ULONGLONG>(seconds) * 1000 : 0;
    deadline = GetTickCount64() + (limit_ms > reporting_ms ? limit_ms - reporting_ms : 0);
}

// A function of a DLL, or null where this Windows has none.
template <typename Function> Function *look_up(HMODULE module, const char *name)
{
    FARPROC found = module == nullptr ? nullptr : GetProcAddress(module, name);
    // Through void (*)(), the cast GCC accepts between function types.
    return reinterpret_cast<Function *>(      // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
        reinterpret_cast<void (*)()>(found)); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

// become_dpi_aware: sizes and pictures in the window's physical pixels, as the
// program has them (GLFW makes it per-monitor aware, v2 where Windows has
// it). Looked up, as Windows 7 has neither of the first two, nor Wine 8 the
// first.
void become_dpi_aware()
{
    auto *set_context = look_up<decltype(SetProcessDpiAwarenessContext)>(
        GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext");
    if (set_context != nullptr &&
        set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE) {
        return;
    }
    auto *set_awareness = look_up<decltype(SetProcessDpiAwareness)>(
        LoadLibraryExA("shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
        "SetProcessDpiAwareness");
    if (set_awareness != nullptr && set_awareness(PROCESS_PER_MONITOR_DPI_AWARE) >= 0) {
        return;
    }
    SetProcessDPIAware();
}

DWORD WINAPI read_to_end(void *parameter)
{
    auto *output = static_cast<Output *>(parameter);
    std::array<char, 4096> buffer{};
    DWORD count = 0;
    while (ReadFile(output->pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &count,
                    nullptr) != FALSE &&
           count > 0) {
        output->text.append(buffer.data(), count);
    }
    return 0;
}

// A pipe for one of the program's outputs: returns the end the program
// inherits; ours is kept from it and from later runs.
HANDLE open_output(Output &output)
{
    SECURITY_ATTRIBUTES inherited{static_cast<DWORD>(sizeof inherited), nullptr, TRUE};
    HANDLE program_end = nullptr;
    if (CreatePipe(&output.pipe, &program_end, &inherited, 0) == FALSE ||
        SetHandleInformation(output.pipe, HANDLE_FLAG_INHERIT, 0) == FALSE) {
        fail("an output pipe", "one made", windows_error("CreatePipe"));
    }
    output.text.clear();
    return program_end;
}

// close_run: forgets a run whose program has ended and whose output pipes
// have closed (end_run, check_error_path).
void close_run()
{
    for (Output *output : {&program_stdout, &program_stderr}) {
        if (output->reader != nullptr) {
            CloseHandle(output->reader);
            CloseHandle(output->pipe);
            output->reader = nullptr;
        }
    }
    if (program.hProcess != nullptr) {
        CloseHandle(program.hProcess);
        CloseHandle(program.hThread);
    }
    program = PROCESS_INFORMATION{};
    window = nullptr;
    previous_picture = Picture{};
    latest_picture = Picture{};
}

// What is waiting in a pipe, without waiting for more.
std::string pending(HANDLE pipe)
{
    std::string text;
    DWORD available = 0;
    if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) != FALSE && available > 0) {
        text.resize(available);
        DWORD count = 0;
        if (ReadFile(pipe, text.data(), available, &count, nullptr) == FALSE) {
            count = 0;
        }
        text.resize(count);
    }
    return text;
}

// try_start: one try at starting the program, suspended. Standard input is a
// pipe already closed, so that "pause" on the error path returns at once;
// standard output and error go to pipes of ours. False, with the reason and
// what it wrote, when it did not start for Wine's transient reason: under
// Wine a start fails now and then (ERROR_INTERNAL_ERROR) where the next one
// succeeds; any other reason fails at once.
bool try_start(const std::string &path, std::string &observed)
{
    SECURITY_ATTRIBUTES inherited{static_cast<DWORD>(sizeof inherited), nullptr, TRUE};
    HANDLE input = nullptr;
    HANDLE input_writer = nullptr;
    if (CreatePipe(&input, &input_writer, &inherited, 0) == FALSE) {
        fail("the input pipe", "one made", windows_error("CreatePipe"));
    }
    CloseHandle(input_writer);
    STARTUPINFOA startup{};
    startup.cb = static_cast<DWORD>(sizeof startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = open_output(program_stdout);
    startup.hStdError = open_output(program_stderr);
    std::string command_line = "\"" + path + "\"";
    // Suspended until it is in the job, so that nothing it starts escapes.
    // No console: where we have none for it to share, Windows would open one,
    // whose window would count as the program's.
    const bool started = CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr,
                                        &startup, &program) != FALSE;
    const DWORD error = started ? ERROR_SUCCESS : GetLastError();
    if (!started) {
        observed = windows_error("CreateProcess", error);
    }
    CloseHandle(input);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (started) {
        return true;
    }
    for (Output *output : {&program_stdout, &program_stderr}) {
        const std::string text = pending(output->pipe);
        observed += text.empty() ? "" : "; it wrote: " + text;
        CloseHandle(output->pipe);
        output->pipe = nullptr;
    }
    if (error != ERROR_INTERNAL_ERROR) {
        fail("starting " + path, "the program started", observed);
    }
    return false;
}

// start_program: a new run, named for what will end it.
void start_program(const std::string &path, const char *ending)
{
    close_run();
    run_name = ending;
    wait_until("starting " + path, "the program started",
               [&path](std::string &observed) { return try_start(path, observed); });
    for (Output *output : {&program_stdout, &program_stderr}) {
        output->reader = CreateThread(nullptr, 0, read_to_end, output, 0, nullptr);
        if (output->reader == nullptr) {
            fail("reading the program's output", "a thread started", windows_error("CreateThread"));
        }
    }
    if (AssignProcessToJobObject(job, program.hProcess) == FALSE) {
        const std::string error = windows_error("AssignProcessToJobObject");
        TerminateProcess(program.hProcess, 1);
        fail("starting " + path, "the program in our job", error);
    }
    ResumeThread(program.hThread);
}

struct Search {
    DWORD process_id;
    HWND found;
};

BOOL CALLBACK visible_window_of(HWND candidate, LPARAM parameter)
{
    auto *search = reinterpret_cast<Search *>(parameter); // NOLINT: EnumWindows' own parameter
    DWORD owner = 0;
    GetWindowThreadProcessId(candidate, &owner);
    if (owner == search->process_id && IsWindowVisible(candidate) != FALSE) {
        search->found = candidate;
        return FALSE;
    }
    return TRUE;
}

// The program's visible top-level window, if it has one. GLFW's helper window
// stays hidden.
HWND find_program_window()
{
    Search search{program.dwProcessId, nullptr};
    EnumWindows(visible_window_of, reinterpret_cast<LPARAM>(&search)); // NOLINT: as above
    return search.found;
}

std::string first_line(const std::string &text)
{
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Waits for the program's window to show ("windowed") or for the program to
// end without one ("error"); an end by a Windows error status (it did not
// load, or crashed) fails at once.
std::string wait_for_path()
{
    const std::string expected = "a visible window of the program, or its end";
    std::string path;
    wait_until("start-up", expected, [&path, &expected](std::string &observed) {
        window = find_program_window();
        if (window != nullptr) {
            path = "windowed";
        } else if (!running()) {
            if (windows_status(exit_status()) != nullptr) {
                fail("start-up", expected,
                     "its end by Windows, with status " + status_text(exit_status()));
            }
            path = "error";
        }
        observed = "the program running without a visible window";
        return !path.empty();
    });
    return path;
}

// What the error path showed, for a report.
std::string error_path_seen()
{
    WaitForSingleObject(program_stdout.reader, 5000);
    return "error (the program ended with status " + status_text(exit_status()) +
           " before showing a window; its first line: \"" +
           (output_complete(program_stdout) ? first_line(program_stdout.text) : "") + "\")";
}

void expect_path(const std::string &taken, const std::string &expected)
{
    if (expected.empty() || taken == expected) {
        return;
    }
    fail("path", expected,
         taken == "windowed" ? "windowed (its window showed)" : error_path_seen());
}

void wait_for_output_closed()
{
    wait_until("the program's output", "its pipes closed once it ended", [](std::string &observed) {
        observed = "them still open";
        return output_complete(program_stdout) && output_complete(program_stderr);
    });
}

// The error path: the library's description as the first line (its wording
// is the library's and differs between versions), then exit code -1.
void check_error_path()
{
    wait_for_output_closed();
    const std::string line = first_line(program_stdout.text);
    if (line.empty()) {
        fail("first line of standard output", "the library's description",
             program_stdout.text.empty() ? "no output" : "an empty line");
    }
    say("first line: " + line);
    const DWORD status = exit_status();
    if (status != 0xFFFFFFFF) {
        fail("exit code on the error path", status_text(0xFFFFFFFF), status_text(status));
    }
}

void check_window()
{
    std::array<char, 256> title{};
    GetWindowTextA(window, title.data(), static_cast<int>(title.size()));
    if (std::string(title.data()) != expected_title) {
        fail("title", std::string("\"") + expected_title + "\"",
             "\"" + std::string(title.data()) + "\"");
    }
    RECT client{};
    if (GetClientRect(window, &client) == FALSE) {
        fail("client area", "its size", windows_error("GetClientRect"));
    }
    if (client.right != expected_width || client.bottom != expected_height) {
        fail("client area",
             std::to_string(expected_width) + " x " + std::to_string(expected_height),
             std::to_string(client.right) + " x " + std::to_string(client.bottom));
    }
    // Without these the user could resize it by its frame or maximize it.
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    if ((style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) != 0) {
        std::string seen;
        seen += (style & WS_THICKFRAME) != 0 ? "WS_THICKFRAME " : "";
        seen += (style & WS_MAXIMIZEBOX) != 0 ? "WS_MAXIMIZEBOX " : "";
        fail("fixed size", "a style without WS_THICKFRAME and WS_MAXIMIZEBOX",
             seen + "in its style");
    }
}

// expect_still_there CHECK: the program runs on, its window shown.
void expect_still_there(const std::string &check)
{
    const bool shown = find_program_window() == window;
    if (shown && running()) {
        return;
    }
    fail(check, "the program running, its window shown",
         std::string(shown ? "its window shown" : "its window gone") +
             (running() ? ", the program running"
                        : ", the program ended with status " + status_text(exit_status())));
}

std::string window_name(HWND other)
{
    std::array<char, 256> title{};
    if (other != nullptr) {
        GetWindowTextA(other, title.data(), static_cast<int>(title.size()));
    }
    return other == nullptr ? "no window" : "the window \"" + std::string(title.data()) + "\"";
}

// in_front: the screen shows the program's window at its client area's
// corners, centre and points between (a 5 x 5 grid), so that a copy of the
// screen there is the program's picture; else false, naming the other window.
bool in_front(const RECT &client, std::string &observed)
{
    for (int row = 0; row <= 4; ++row) {
        for (int column = 0; column <= 4; ++column) {
            POINT point{(client.right - 1) * column / 4, (client.bottom - 1) * row / 4};
            const POINT inside = point;
            ClientToScreen(window, &point);
            HWND shown = WindowFromPoint(point);
            if (shown != window) {
                observed = window_name(shown) + " shown at (" + std::to_string(inside.x) + ", " +
                           std::to_string(inside.y) + ") of the client area";
                return false;
            }
        }
    }
    return true;
}

// capture: the client area as the screen shows it, while the program's window
// is in front there. A copy from the screen's DC sees what OpenGL presented
// on Windows (through the compositor) and under Wine on an X server.
// PrintWindow, which could not hold another window, gives a black picture of
// the OpenGL window under Wine 8, with or without PW_RENDERFULLCONTENT
// (measured), so both would be one way here and another on Windows. False,
// with the reason, when it cannot be read now (the window moving, covered, or
// gone).
bool capture(Picture &picture, std::string &observed)
{
    RECT client{};
    POINT origin{0, 0};
    if (GetClientRect(window, &client) == FALSE || ClientToScreen(window, &origin) == FALSE) {
        observed = windows_error("GetClientRect");
        return false;
    }
    if (!in_front(client, observed)) {
        return false;
    }
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = static_cast<DWORD>(sizeof info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap != nullptr) {
        HGDIOBJ before = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y,
                        SRCCOPY | CAPTUREBLT) != FALSE;
        if (copied) {
            picture.pixels.resize(static_cast<size_t>(picture.width) *
                                  static_cast<size_t>(picture.height) * 4);
            std::memcpy(picture.pixels.data(), bits, picture.pixels.size());
        }
        SelectObject(memory, before);
        DeleteObject(bitmap);
    }
    if (!copied) {
        observed = windows_error(bitmap == nullptr ? "CreateDIBSection" : "BitBlt");
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Still in front: nothing came over it during the copy.
    copied = copied && in_front(client, observed);
    if (copied) {
        previous_picture = latest_picture;
        latest_picture = picture;
    }
    return copied;
}

// A pixel's channels, 0 to 255.
void pixel_at(const Picture &picture, int x, int y, int &red, int &green, int &blue)
{
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    blue = picture.pixels[at];
    green = picture.pixels[at + 1];
    red = picture.pixels[at + 2];
}

// The scene: black where the triangle never reaches (the top corners and the
// middle of the sides), the triangle at the centre, and each of its corners'
// colours clearly dominant somewhere. Near edge-on frames show too little of
// it: the caller takes another picture.
bool scene_shown(const Picture &picture, std::string &observed)
{
    const int right = picture.width - 3;
    const int middle = picture.height / 2;
    const std::array<POINT, 4> background = {{{2, 2}, {right, 2}, {2, middle}, {right, middle}}};
    int red = 0;
    int green = 0;
    int blue = 0;
    for (const auto &point : background) {
        pixel_at(picture, point.x, point.y, red, green, blue);
        if (red > 8 || green > 8 || blue > 8) {
            observed = "background at (" + std::to_string(point.x) + ", " +
                       std::to_string(point.y) + ") of colour " + std::to_string(red) + " " +
                       std::to_string(green) + " " + std::to_string(blue);
            return false;
        }
    }
    pixel_at(picture, picture.width / 2, middle, red, green, blue);
    if (red + green + blue == 0) {
        observed = "black at the centre";
        return false;
    }
    std::array<int, 3> dominant{};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            pixel_at(picture, x, y, red, green, blue);
            dominant[0] += red >= 128 && green < 64 && blue < 64 ? 1 : 0;
            dominant[1] += green >= 128 && red < 64 && blue < 64 ? 1 : 0;
            dominant[2] += blue >= 128 && red < 64 && green < 64 ? 1 : 0;
        }
    }
    observed = "pixels mostly red: " + std::to_string(dominant[0]) +
               ", green: " + std::to_string(dominant[1]) + ", blue: " + std::to_string(dominant[2]);
    return dominant[0] >= 16 && dominant[1] >= 16 && dominant[2] >= 16;
}

// Waits for a picture of the scene; the first also shows that the program's
// frame loop runs, so that its handlers are in place.
Picture wait_for_scene()
{
    Picture picture;
    wait_until("picture", "the red, green and blue triangle on black",
               [&picture](std::string &observed) {
                   expect_still_there("picture");
                   return capture(picture, observed) && scene_shown(picture, observed);
               });
    return picture;
}

void wait_for_turn(const Picture &first)
{
    wait_until("turning", "a later picture that differs", [&first](std::string &observed) {
        expect_still_there("turning");
        Picture picture;
        if (!capture(picture, observed)) {
            return false;
        }
        observed = "the same picture";
        return picture.pixels != first.pixels;
    });
}

// expect_going_on CHECK: the program runs on after the input sent before:
// of four different pictures, the fourth comes from a frame after the one
// whose event poll saw that input, the last had the input ended the program.
void expect_going_on(const std::string &check)
{
    std::vector<std::vector<unsigned char>> seen;
    wait_until(check, "4 different pictures, the program going on",
               [&seen, &check](std::string &observed) {
                   expect_still_there(check);
                   Picture picture;
                   if (!capture(picture, observed)) {
                       return false;
                   }
                   bool is_new = true;
                   for (const auto &pixels : seen) {
                       is_new = is_new && pixels != picture.pixels;
                   }
                   if (is_new) {
                       seen.push_back(picture.pixels);
                   }
                   observed = std::to_string(seen.size()) + " different pictures";
                   return seen.size() >= 4;
               });
}

// Key presses, in order, then their releases in the reverse order, as input.
std::vector<INPUT> key_events(const std::vector<WORD> &codes)
{
    std::vector<INPUT> events;
    for (size_t i = 0; i < codes.size() * 2; ++i) {
        const bool release = i >= codes.size();
        const WORD code = release ? codes[codes.size() * 2 - 1 - i] : codes[i];
        KEYBDINPUT key{};
        key.wVk = code;
        // GLFW tells keys apart by their scan code.
        key.wScan = static_cast<WORD>(MapVirtualKeyA(code, MAPVK_VK_TO_VSC));
        key.dwFlags = release ? KEYEVENTF_KEYUP : 0;
        INPUT event{};
        event.type = INPUT_KEYBOARD;
        event.ki = key; // NOLINT(cppcoreguidelines-pro-type-union-access): Windows' INPUT
        events.push_back(event);
    }
    return events;
}

UINT send(std::vector<INPUT> events)
{
    return SendInput(static_cast<UINT>(events.size()), events.data(),
                     static_cast<int>(sizeof(INPUT)));
}

bool foreground_taken()
{
    return SetForegroundWindow(window) != FALSE && GetForegroundWindow() == window;
}

// Windows lets a program take the foreground for another only while the last
// input was its own: an empty mouse input makes it so, else an Alt press and
// release (sent before, so that the program's window does not see it and
// open its menu), else sharing the foreground thread's input state. Under
// Wine the first call simply works.
void take_foreground()
{
    if (foreground_taken()) {
        return;
    }
    INPUT nudge{};
    nudge.type = INPUT_MOUSE;
    send({nudge});
    if (foreground_taken()) {
        return;
    }
    send(key_events({VK_MENU}));
    if (foreground_taken()) {
        return;
    }
    HWND front = GetForegroundWindow();
    const DWORD front_thread = front == nullptr ? 0 : GetWindowThreadProcessId(front, nullptr);
    const DWORD ours = GetCurrentThreadId();
    const bool attached = front_thread != 0 && front_thread != ours &&
                          AttachThreadInput(ours, front_thread, TRUE) != FALSE;
    BringWindowToTop(window);
    SetForegroundWindow(window);
    if (attached) {
        AttachThreadInput(ours, front_thread, FALSE);
    }
}

// Keys go to the foreground window: SendInput is real input, whose modifier
// state GLFW reads with GetKeyState (a posted WM_KEYDOWN changes no key state,
// so Shift+Escape could not be told from Escape).
void bring_to_foreground()
{
    wait_until("foreground", "the program's window in the foreground", [](std::string &observed) {
        expect_still_there("foreground");
        if (GetForegroundWindow() != window) {
            take_foreground();
        }
        observed = window_name(GetForegroundWindow()) + " in the foreground";
        return GetForegroundWindow() == window;
    });
}

void press(const Keys &keys)
{
    bring_to_foreground();
    const std::vector<INPUT> events = key_events(keys.codes);
    const UINT sent = send(events);
    if (sent != events.size()) {
        fail("sending " + std::string(keys.name),
             std::to_string(events.size()) + " key events sent",
             std::to_string(sent) + " sent, " + windows_error("SendInput"));
    }
}

// end_run: ends the program by keys, or with no keys by a close request, and
// expects status 0.
void end_run(const Keys &ending)
{
    if (ending.codes.empty()) {
        if (PostMessageA(window, WM_CLOSE, 0, 0) == FALSE) {
            fail("posting WM_CLOSE", "it posted", windows_error("PostMessage"));
        }
    } else {
        press(ending);
    }
    const std::string after = std::string("after ") + ending.name;
    wait_until(after, "the program to end", [](std::string &observed) {
        observed = "it still running";
        return !running();
    });
    const DWORD status = exit_status();
    if (status != 0) {
        fail("exit status " + after, status_text(0), status_text(status));
    }
    wait_for_output_closed();
    say(std::string("ok: ") + ending.name + " ends it with status 0");
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc); // NOLINT: main's own arguments
    std::string expected_path;
    if (arguments.size() == 4 && arguments[2] == "--expect") {
        expected_path = arguments[3];
    }
    if ((arguments.size() != 2 && arguments.size() != 4) ||
        (arguments.size() == 4 && expected_path != "windowed" && expected_path != "error")) {
        static_cast<void>(
            std::fputs("usage: acceptance PROGRAM.exe [--expect windowed|error]\n", stderr));
        return 2;
    }
    const std::string &path = arguments[1];
    // Each line as it comes, however this program ends.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IONBF, 0));
    set_deadline();
    // No dialog keeps a program alive that did not load or that crashed: it
    // ends with its status. The program inherits this.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    become_dpi_aware();
    say("screen: " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " x " +
        std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ", virtual screen " +
        std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)) + " x " +
        std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN)) + " at (" +
        std::to_string(GetSystemMetrics(SM_XVIRTUALSCREEN)) + ", " +
        std::to_string(GetSystemMetrics(SM_YVIRTUALSCREEN)) + ")");
    job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr || SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                                  static_cast<DWORD>(sizeof limits)) == FALSE) {
        fail("a job for the program", "one made", windows_error("CreateJobObject"));
    }

    // Keys that must do nothing, and how each run ends: Escape (after those
    // keys), Shift+Escape, a close request. Ctrl+Escape and Alt+Escape are
    // the system's own on Windows.
    const std::vector<Keys> idle_keys = {{"A", {'A'}}, {"Space", {VK_SPACE}}};
    const std::vector<Keys> endings = {
        {"Escape", {VK_ESCAPE}}, {"Shift+Escape", {VK_SHIFT, VK_ESCAPE}}, {"WM_CLOSE", {}}};

    start_program(path, endings[0].name);
    const std::string taken = wait_for_path();
    say("path: " + taken);
    expect_path(taken, expected_path);
    if (taken == "error") {
        run_name = "error";
        check_error_path();
        say("PASS: the error path");
        return 0;
    }
    check_window();
    say(std::string("ok: title \"") + expected_title + "\", client area " +
        std::to_string(expected_width) + " x " + std::to_string(expected_height) + ", fixed size");
    bring_to_foreground();
    wait_for_turn(wait_for_scene());
    say("ok: the triangle on black, turning");
    for (const Keys &keys : idle_keys) {
        press(keys);
        expect_going_on(std::string("key ") + keys.name + " does nothing");
        say(std::string("ok: key ") + keys.name + " does nothing");
    }
    end_run(endings[0]);

    for (size_t i = 1; i < endings.size(); ++i) {
        start_program(path, endings[i].name);
        expect_path(wait_for_path(), "windowed");
        bring_to_foreground();
        wait_for_scene();
        end_run(endings[i]);
    }
    close_run();
    say("PASS: the windowed path");
    return 0;
}
