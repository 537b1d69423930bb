#include "core/routes.h"

#include "core/appcontext.h"

namespace portome {

void installRoutes(AppContext &ctx)
{
    // Each subsystem adds its windows here, one call each.
    (void)ctx;
}

} // namespace portome
