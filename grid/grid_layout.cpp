#include "grid/grid_layout.h"

#include <cmath>

namespace zentu {

bool CornerFromPosition(int x, int y, int& i, int& j)
{
    // Computed in floating point so that no stored position, however far off, overflows.
    const long column = std::lround((double(x) - DialOrigin(0)) / GridCellSize);
    const long row = std::lround((double(y) - DialOrigin(0)) / GridCellSize);
    if ((column != -1 && column != 1) || (row != -1 && row != 1))
        return false;
    i = int(column);
    j = int(row);
    return true;
}

}  // namespace zentu
