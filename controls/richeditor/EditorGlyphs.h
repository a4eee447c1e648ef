#pragma once
// The editor window's button pictures, 16 x 16, drawn by the program. One list shared by
// every editor window, built at first use.
class TImageList;

enum TEditorGlyph {
    egNew, egLoad, egSaveAs, egPrint, egFind, egCut, egCopy, egUndo, egPaste, egRedo,
    egBold, egUnderline, egItalic, egLeft, egCenter, egRight, egBullet, egColor,
};

TImageList* EditorGlyphs();
