#pragma once
// WeaponSpreadPositioner lives with ForwardLooker: both are markers around the gun's forms.

#include "shooting/ForwardLooker.h"
