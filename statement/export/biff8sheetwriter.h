#pragma once
// The XLS writer serves the workbook save too, so it lives beside the workbook engine.
#include "excel/writers/biff8sheetwriter.h"
