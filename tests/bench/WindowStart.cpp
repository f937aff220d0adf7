// How soon the program's main window is on an X server, and the program's memory once
// started: `window_start RUNS -- COMMAND ARGS...` (DISPLAY names the server). Each run
// starts the command, waits for its first top-level window to be mapped, reads its
// resident memory half a second later, and ends it; min/median/max are printed.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Stats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

double residentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: window_start RUNS -- COMMAND ARGS...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display *display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_start: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  std::vector<double> ms, mb;
  for (int r = 0; r < runs; ++r) {
    while (XPending(display) > 0) {
      XEvent stale;
      XNextEvent(display, &stale);
    }
    XSync(display, False);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[3], argv + 3);
      _exit(127);
    }
    bool mapped = false;
    const int fd = ConnectionNumber(display);
    while (!mapped) {
      if (XPending(display) == 0) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval wait{5, 0};
        if (select(fd + 1, &set, nullptr, nullptr, &wait) <= 0)
          break; // nothing within five seconds
        continue;
      }
      XEvent event;
      XNextEvent(display, &event);
      mapped = event.type == MapNotify;
    }
    const auto shown = std::chrono::steady_clock::now();
    if (!mapped)
      std::fprintf(stderr, "window_start: run %d mapped no window\n", r);
    ms.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    mb.push_back(residentMb(child));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
  }
  XCloseDisplay(display);
  refcalc::bench::printSpread("main window mapped after", ms, "ms");
  refcalc::bench::printSpread("resident 0.5 s after start", mb, "MB");
  return 0;
}
