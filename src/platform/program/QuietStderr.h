#pragma once

namespace platform {

// Points stderr at nothing for as long as it lives, for libraries that report on it by
// themselves, past Qt's log. Anything another thread prints meanwhile is lost too.
class QuietStderr
{
public:
    QuietStderr();
    ~QuietStderr();

    QuietStderr(const QuietStderr &) = delete;
    QuietStderr &operator=(const QuietStderr &) = delete;

private:
    int m_saved = -1;
};

} // namespace platform
