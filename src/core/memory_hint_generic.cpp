#include "memory_hint.h"

namespace elnuv {

void adviseLargeBuffer(void*, size_t) {}

} // namespace elnuv
