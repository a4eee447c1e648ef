#pragma once
// The pictures of the domain and file lists, drawn here: a globe per domain type (index 0
// standard, 1 unused, 2 Dublin Core) and a page per file kind (0 page, 1 pointer page).
class TImageList;
class QObject;

TImageList* NewSiteImages(int size, QObject* owner);
TImageList* NewFileImages(int size, QObject* owner);
