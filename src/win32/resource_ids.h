#pragma once

// The program's resources (el-nuvareth.rc); plain numbers so that the
// resource compiler reads this file too.
#define IDI_PROGRAM 1      // the program's icon, in every size
#define IDR_BUBBLE_PNG 101 // the bubble picture (PNG with alpha)
#define IDR_LOGO_PNG 102   // the maker's logo (PNG with alpha)
