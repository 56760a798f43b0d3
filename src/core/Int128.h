#pragma once

// A 128-bit signed integer for exact intermediate results of amount arithmetic.
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Int128;
#elif defined(_MSC_VER)
#include <__msvc_int128.hpp>
using Int128 = std::_Signed128;
#else
#error "A 128-bit integer type is needed"
#endif
