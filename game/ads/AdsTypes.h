// The ads component types, for the scene files.
#pragma once

namespace eng {
class Registry;
}

void registerAdsTypes(eng::Registry& registry);
