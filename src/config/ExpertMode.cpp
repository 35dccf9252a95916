#include "config/ExpertMode.h"

namespace vurodor
{

namespace
{
bool gExpertMode = false;
}

bool ExpertMode() { return gExpertMode; }

void SetExpertMode(bool on) { gExpertMode = on; }

} // namespace vurodor
