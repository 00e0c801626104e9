// The program's icon: a red seven-segment digit on a dark rounded square.
#pragma once

#include <QImage>

namespace segcode::assets {

/// The icon at size x size pixels, as 32-bit ARGB with straight alpha.
QImage DrawIcon(int size);

}  // namespace segcode::assets
