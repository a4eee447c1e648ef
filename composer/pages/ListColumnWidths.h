#pragma once
// Column widths of the domain and file lists in report view: at least the width given, and
// wide enough for the caption with its sort picture and for the widest value the column
// shows (a date, a time), in the list's own font.
#include <QStringList>

class TDBListView;

// `samples[i]`: the widest text column i shows (empty: the caption alone counts).
void FitListColumns(TDBListView* view, const QStringList& samples);
