#pragma once
// The company logo of the report: a picture file beside the program, named in the value lists.

#include <QImage>
#include <QString>

namespace orvo {

// The file named `logoName` in `programDir`; when that is no existing file, "Rezuvore.dir" there;
// empty when neither exists (the report then has no logo).
QString findLogoFile(const QString& programDir, const QString& logoName);

// Loads the logo found by findLogoFile. True with a null image when there is no logo file; false
// when the file exists but is no picture this program can read.
bool loadLogo(const QString& path, QImage& logo);

}  // namespace orvo
