#pragma once
// TdaDataSource: the engine's TDataSource, as the type the library's grid, record-view
// dialog and controls take as their data source.
#include "platform/db/DataSource.h"

class TdaDataSource : public TDataSource {
    Q_OBJECT
public:
    explicit TdaDataSource(QObject* Owner = nullptr) : TDataSource(Owner) {}
};
