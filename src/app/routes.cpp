#include "app/routes.h"

#include "app/appcontext.h"
#include "compose/preview.h"
#include "compose/dialogs.h"
#include "print/printmenu.h"
#include "browse/lists.h"
#include "entry/entrywindow.h"
#include "listprint/listpreview.h"
#include "csv/exchangedialog.h"

namespace portome {

void installRoutes(AppContext &ctx)
{
    // Each subsystem adds its windows here, one call each.
    installPreviewRoutes(ctx);
    installPreviewDialogs(ctx);
    installPrintRoutes(ctx);
    installBrowseRoutes(ctx);
    installEntryRoutes(ctx);
    installListPrintRoutes(ctx);
    csv::installCsvRoutes(ctx);
}

} // namespace portome
