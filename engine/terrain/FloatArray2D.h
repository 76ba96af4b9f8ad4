#pragma once
#include <cstddef>
#include <vector>

namespace gw {

// A rectangular block of floats indexed (row, column) — for terrain windows (z, x) — stored
// row after row in one allocation.
class FloatArray2D {
  public:
    FloatArray2D() = default;
    FloatArray2D(int rows, int columns, float value = 0.0f)
        : rows_(rows > 0 ? rows : 0), columns_(columns > 0 ? columns : 0),
          values_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), value) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool empty() const { return values_.empty(); }

    float& operator()(int row, int column) { return values_[Index(row, column)]; }
    float operator()(int row, int column) const { return values_[Index(row, column)]; }
    float* data() { return values_.data(); }
    const float* data() const { return values_.data(); }

  private:
    size_t Index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<float> values_;
};

} // namespace gw
