#include "app/main/windowlayout.h"

#include <algorithm>
#include <numeric>

TColumnShares ShareWindowWidth(int total, int left, int right, int listWanted, int minSide) {
  TColumnShares s;
  left = std::max(left, 0);
  right = std::max(right, 0);
  const int sides = left + right;
  if (sides + listWanted <= total) {
    s.Left = left;
    s.Right = right;
  } else {
    // The sides give up what the list needs, each in proportion to its natural width, but
    // keep minSide (or their natural width when smaller).
    const int room = std::max(0, total - listWanted);
    s.Left = sides > 0 ? static_cast<int>(static_cast<long long>(room) * left / sides) : 0;
    s.Right = room - s.Left;
    s.Left = std::min(left, std::max(s.Left, std::min(left, minSide)));
    s.Right = std::min(right, std::max(s.Right, std::min(right, minSide)));
  }
  s.List = std::max(0, total - s.Left - s.Right);
  return s;
}

std::vector<int> FitColumnsToWidth(const std::vector<int>& natural, int last, const std::vector<int>& shrinkable,
                                   int width, int minimum) {
  std::vector<int> widths = natural;
  if (last < 0 || natural.empty()) return widths;
  last = std::min(last, static_cast<int>(natural.size()) - 1);
  const int used = std::accumulate(natural.begin(), natural.begin() + last + 1, 0);
  if (used <= width) return widths;
  std::vector<int> open;
  int room = width;
  for (int c = 0; c <= last; ++c) {
    if (std::find(shrinkable.begin(), shrinkable.end(), c) != shrinkable.end()) {
      open.push_back(c);
    } else {
      room -= natural[static_cast<std::size_t>(c)];
    }
  }
  // A column whose share would fall below its least keeps the least; the others share what
  // is left, until no share falls below.
  for (bool clamped = true; clamped && !open.empty();) {
    clamped = false;
    int flexible = 0;
    for (int c : open) flexible += natural[static_cast<std::size_t>(c)];
    for (std::size_t i = 0; i < open.size(); ++i) {
      const int c = open[i];
      const int n = natural[static_cast<std::size_t>(c)];
      const int least = std::min(n, minimum);
      const long long share = flexible > 0 ? static_cast<long long>(std::max(room, 0)) * n / flexible : 0;
      if (share < least) {
        widths[static_cast<std::size_t>(c)] = least;
        room -= least;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        clamped = true;
        break;
      }
    }
    if (!clamped) {
      for (int c : open) {
        const int n = natural[static_cast<std::size_t>(c)];
        widths[static_cast<std::size_t>(c)] =
            std::min(n, static_cast<int>(static_cast<long long>(std::max(room, 0)) * n / flexible));
      }
    }
  }
  return widths;
}

QSize DesignedWindowSize(int sides, int columns, int chrome, const QSize& available) {
  const int wantWidth = std::max(sides + 640, 1240);
  const int wantHeight = std::max(columns + chrome, 720);
  const int maxWidth = std::max(640, available.width() - 16);
  const int maxHeight = std::max(480, available.height() - 16);
  const int width = std::max(wantWidth, available.width() * 85 / 100);
  const int height = std::max(wantHeight, available.height() * 85 / 100);
  return QSize(std::min(std::min(width, 1800), maxWidth), std::min(std::min(height, 1100), maxHeight));
}
