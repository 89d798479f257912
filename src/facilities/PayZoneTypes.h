/*
 * Declares the call that registers the pay zones' level data.
 */
#pragma once

namespace facilities {
void registerPayZoneTypes();
}
