#pragma once
// The hourglass shown while a library call or a long operation runs. The guard pushes the wait
// cursor and pops it when the scope ends, so the cursor shown before comes back on every path,
// also when an error is thrown; guards nest.
namespace rt {

class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    bool m_active = false;
};

} // namespace rt
