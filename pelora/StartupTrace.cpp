/*
 * Writes the start-up trace described in the header. begin opens the named file for appending, and
 * step adds each later line through the shared handle gTrace. The step "file set up" also installs
 * an application-wide event filter that adds a "painted" line at the end of each paint batch of
 * the main window.
 */
#include "pelora/StartupTrace.h"

#include "pelora/frmMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string_view>
#include <ctime>
#include <sys/resource.h>

namespace startupTrace {

namespace {

// Null until begin opens the file; every write tests it first, through active or step.
std::FILE* gTrace = nullptr;

// Converts to milliseconds, e.g. 2 s and 500000 ns give 2000 + 0.5 = 2000.5.
double msOf(const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

void write(const char* name) {
    timespec now{}, processor{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Blanks become underscores, so each line splits into exactly four fields on whitespace.
    for (const char* c = name; *c; ++c)
        std::fputc(*c == ' ' ? '_' : *c, gTrace);
    std::fprintf(gTrace, " %.3f %.3f %ld\n", msOf(now), msOf(processor), long(usage.ru_minflt));
    // Flushed at once, so a reader of the file sees each line as soon as it is written.
    std::fflush(gTrace);
}

// Notes the end of each batch of paint events of the main window: the first paint of a batch
// queues a zero-time timer, which runs once the batch has been painted and flushed.
class PaintWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first paint of a batch gets through; later ones are ignored until the timer
        // clears pending_. Returning false lets every event go on to its widget.
        if (event->type() != QEvent::Paint || pending_ || !watched->isWidgetType())
            return false;
        frmMain* f = MainWindow();
        // Paints of widgets outside the main window, or before that window exists, are not
        // counted.
        if (!f || static_cast<QWidget*>(watched)->window() != f)
            return false;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            write("painted");
        });
        return false;
    }

private:
    bool pending_ = false;
};

} // namespace

void begin() {
    // A second call keeps the file that is already open and writes no second "main".
    if (gTrace)
        return;
    const QByteArray path = qgetenv("LUMARIN_STARTUP_TRACE");
    if (path.isEmpty())
        return;
    gTrace = std::fopen(path.constData(), "a");
    if (gTrace)
        write("main");
}

bool active() { return gTrace != nullptr; }

void step(const char* name) {
    if (!gTrace)
        return;
    write(name);
    // The name is compared before its blanks are replaced. The watcher's parent is the
    // application, which deletes it.
    if (std::string_view(name) == "file set up" && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new PaintWatcher(QCoreApplication::instance()));
}

} // namespace startupTrace
