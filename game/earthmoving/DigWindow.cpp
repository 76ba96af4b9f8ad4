/*
 * Maps a terrain-local point to a rectangle of height cells, then flattens that rectangle with
 * stepped edges. The constructor does all the index arithmetic, and Apply reads the part inside
 * the map, changes the copy and writes it back in one call.
 */
#include "game/earthmoving/DigWindow.h"

#include "engine/math/Mathf.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

DigWindow::DigWindow(Vector3 point, Vector3 terrainSize, int xResolution, int zResolution, int lenx, int lenz,
                     int smooth)
    : smooth_(smooth), lengthX_(lenx + smooth + 1), lengthZ_(lenz + smooth + 1) {
    // static_cast truncates toward zero, as the rules ask.
    const int cx = static_cast<int>((point.x / terrainSize.x) * static_cast<float>(xResolution));
    const int cz = static_cast<int>((point.z / terrainSize.z) * static_cast<float>(zResolution));
    // With lenx 4 and smooth 1 the length is 6, so centre cell 10 gives origin 7 and cells 7 to
    // 12. Near zero the window shifts instead of shrinking: centre 2 gives origin 0.
    originX_ = Origin(cx, lengthX_, xResolution);
    originZ_ = Origin(cz, lengthZ_, zResolution);
    insideX_ = Mathf::Max(0, Mathf::Min(lengthX_, xResolution - originX_));
    insideZ_ = Mathf::Max(0, Mathf::Min(lengthZ_, zResolution - originZ_));
}

int DigWindow::Origin(int centre, int length, int resolution) {
    return Mathf::Clamp(centre - length / 2, 0, resolution);
}

bool DigWindow::Apply(TerrainData& terrain, float incdec) const {
    if (insideX_ <= 0 || insideZ_ <= 0) return false;
    // Rows run along z, columns along x.
    FloatArray2D window = terrain.GetHeights(originX_, originZ_, insideX_, insideZ_);
    if (window.empty()) return false;
    const int centreX = Mathf::Min(lengthX_ / 2, insideX_ - 1);
    const int centreZ = Mathf::Min(lengthZ_ / 2, insideZ_ - 1);
    const float y = window(centreZ, centreX) + incdec;
    const float rings = static_cast<float>(smooth_ + 1);
    // Each pass overwrites the middle of the one before. With length 6 and smooth 1, pass 1 sets
    // cells 0 to 5 to half of y, then pass 2 sets cells 1 to 4 to the full y.
    for (float k = 1.0f; k <= rings; k += 1.0f) {
        const float m = k / rings;
        const float h = k * 0.5f;
        const int s = static_cast<int>(h);
        // Clamping follows the scaling, so a y of 1.2 gives 0.6 at half weight and 1 at full
        // weight.
        const float value = Mathf::Clamp01(y * m);
        for (int a = s; static_cast<float>(a) < static_cast<float>(lengthX_) - h && a < insideX_; ++a)
            for (int b = s; static_cast<float>(b) < static_cast<float>(lengthZ_) - h && b < insideZ_; ++b)
                window(b, a) = value;
    }
    return terrain.SetHeights(originX_, originZ_, window);
}

} // namespace gw
