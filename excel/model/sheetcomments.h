#pragma once
// Where the notes (cell comments) of a sheet stand. Their texts and drawings belong to the
// engine's comment support; loading keeps their places, because a row that holds only a note
// is still part of the sheet when its rows are settled after loading.

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace xls {

class TSheetComments {
 public:
  void Add(std::int32_t row, std::int32_t col) { FPlaces.emplace(row, col); }
  bool HasCommentInRow(std::int32_t row) const {
    const auto it = FPlaces.lower_bound({row, std::numeric_limits<std::int32_t>::min()});
    return it != FPlaces.end() && it->first == row;
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(FPlaces.size()); }
  void Clear() { FPlaces.clear(); }

 private:
  // (row, column), 0-based; a second note for one cell stands for the same place.
  std::set<std::pair<std::int32_t, std::int32_t>> FPlaces;
};

}  // namespace xls
