#pragma once
// Fetching a small text file over HTTP. OpenURL waits for the answer in a local event loop, so the
// windows keep painting (user input is held back until it returns), and gives up after
// RequestTimeout seconds with error 35761. Other failures raise 35750 with the reason.
#include <QString>

namespace vbf {

class Inet {
public:
    // Seconds; 0 waits without limit.
    int RequestTimeout = 60;

    // The body as text: UTF-8 when it is valid UTF-8, else the Chinese code page (GB18030).
    QString OpenURL(const QString& url) const;

    // The HTTP status of the last answer (200, 404...); 0 when no server answered (no connection,
    // a time-out). Lets a caller tell "the file is not there" from "the site cannot be reached".
    int ResponseCode() const { return m_responseCode; }

private:
    mutable int m_responseCode = 0;
};

} // namespace vbf
