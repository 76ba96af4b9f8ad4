#pragma once
#include <cstddef>
#include <vector>

namespace gw {

// A block of floats indexed (row, column, layer) — for texture-layer windows (z, x, layer) —
// stored in one allocation, the layers of a cell side by side.
class FloatArray3D {
  public:
    FloatArray3D() = default;
    FloatArray3D(int rows, int columns, int layers, float value = 0.0f)
        : rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0), layers_(layers > 0 ? layers : 0),
          values_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_) * static_cast<size_t>(layers_),
                  value) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int layers() const { return layers_; }
    bool empty() const { return values_.empty(); }

    float& operator()(int row, int column, int layer) { return values_[Index(row, column, layer)]; }
    float operator()(int row, int column, int layer) const { return values_[Index(row, column, layer)]; }
    float* data() { return values_.data(); }
    const float* data() const { return values_.data(); }

  private:
    size_t Index(int row, int column, int layer) const {
        return (static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)) *
                   static_cast<size_t>(layers_) +
               static_cast<size_t>(layer);
    }
    int rows_ = 0;
    int columns_ = 0;
    int layers_ = 0;
    std::vector<float> values_;
};

} // namespace gw
