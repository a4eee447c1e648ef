#pragma once
// Where a layout container docks in its window. The hosting window places the widget with
// its own Qt layout; the container uses this to choose its borders and which extent it sizes.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
