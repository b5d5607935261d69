// A repeating timer that fires while the program waits for input.
#pragma once

#include <functional>
#include <memory>

class QTimer;

class CTimer {
public:
    CTimer();
    ~CTimer();

    // Replaces an earlier start. The handler may stop the timer.
    void Start(int milliseconds, std::function<void()> handler);
    void Stop();

private:
    std::unique_ptr<QTimer> timer_;
};
