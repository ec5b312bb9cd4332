#pragma once
// Small helpers shared by the test programs.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Folder into which tests write pictures and files for a reviewer to look at.
inline QString outputDir() { return QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT); }

} // namespace testsupport
