#pragma once
// Converting saved documents with LibreOffice, the word processor a user opens a saved report in,
// and reading its output as a reader sees it.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace charttest {

inline QString sofficePath() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// Converts every file of `paths` into `filter` ("txt:Text (encoded):UTF8", "pdf") in `outDir`, in
// one run of LibreOffice with a profile of its own there (each start of it costs seconds, the first
// in a new profile many); returns the converted files' paths in order, "" for each one that
// LibreOffice did not write.
inline QStringList convertAllWithLibreOffice(const QStringList& paths, const QString& filter, const QString& outDir)
{
    QProcess convert;
    convert.start(sofficePath(), QStringList{QStringLiteral("-env:UserInstallation=file://") + outDir +
                                                 QStringLiteral("/profile"),
                                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                             QStringLiteral("--outdir"), outDir} +
                                     paths);
    const bool ran = convert.waitForFinished(180000 + 60000 * int(paths.size())) && convert.exitCode() == 0;
    const QString extension = filter.section(QLatin1Char(':'), 0, 0);
    QStringList out;
    for (const QString& path : paths) {
        const QString converted = outDir + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QLatin1Char('.') + extension;
        out << (ran && QFile::exists(converted) ? converted : QString());
    }
    return out;
}

// One file converted as above; "" when LibreOffice failed.
inline QString convertWithLibreOffice(const QString& path, const QString& filter, const QString& outDir)
{
    return convertAllWithLibreOffice({path}, filter, outDir).value(0);
}

// A text export as a reader sees it: without the byte-order mark, one line feed per line, and the
// runs of blanks as they were saved: LibreOffice writes a run of blanks as blanks alternating with
// six-per-em spaces (U+2006), so that no reader collapses the run; those fillers are dropped.
inline QString readerText(const QString& exported)
{
    QString text = exported;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QChar(0x2006));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace charttest
