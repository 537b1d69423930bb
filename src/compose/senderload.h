#pragma once
// Reading the sender file for the windows: what cannot be read is told in
// one box naming the file and the lines, once in a run for the same damage.
#include "core/senders.h"

class QWidget;

namespace portome {

struct AppContext;

// loadSenders into ctx.senders, then the box when the file or some of its
// lines could not be read.
SendersLoadResult loadSendersTellingDamage(AppContext &ctx, QWidget *parent);

// The text of that box; empty when there is nothing to tell.
QString senderDamageText(const QString &path, const SendersLoadResult &r);

} // namespace portome
