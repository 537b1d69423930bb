#pragma once

namespace portome {
struct AppContext;

// Plugs every subsystem's windows into the program's routes; called once at
// start-up, before the main menu is shown.
void installRoutes(AppContext &ctx);

} // namespace portome
