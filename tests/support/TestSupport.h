#pragma once
// Small helpers shared by the test programs.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Folder into which tests write pictures and files for a reviewer to look at. Defined beside the
// test programs' main, the one object that holds the build folder's path, so that the objects of
// the tests themselves are the same in every checkout and a compiler cache shares them.
QString outputDir();

} // namespace testsupport
