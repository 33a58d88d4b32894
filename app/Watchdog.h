#pragma once
// Every run that reads a card is bounded in time: a description or a picture made to keep the
// program busy must end it with a word, not leave it running without a window or a message.
#include "app/RunLimits.h"
#include "platform/controls/Forms.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the program with Message on stderr and status 1 unless stopped within Limit. It runs on
// a thread of its own, so it also ends a run stuck inside a computation.
class TWatchdog {
  public:
    TWatchdog(std::chrono::milliseconds Limit, String Message);
    ~TWatchdog();
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;
    void Stop();

  private:
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStopped = false;
    std::thread FThread;
};

// Stops a watchdog once the program has started: its main window is shown and the work of the
// first idle moment, if the window asked for any, has run. Its timer ticks only while the
// message loop is free, so a start stuck anywhere keeps the watchdog running.
class TStartWatch {
  public:
    explicit TStartWatch(TWatchdog& Dog);
    ~TStartWatch();
    TStartWatch(const TStartWatch&) = delete;
    TStartWatch& operator=(const TStartWatch&) = delete;

  private:
    void Tick();
    TWatchdog& FDog;
    HWND FWnd = 0;
};
