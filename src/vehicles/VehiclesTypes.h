#pragma once

namespace vehicles {

// The vehicles' component types and their level data.
void registerVehiclesTypes();

}  // namespace vehicles
