#pragma once
// Embedded objects: the program cannot host them (there is no object linking and embedding on
// this platform), so the rich-text control works as with reoDisableOLE always set. The two
// entry points answer False and are never used to raise an error; an object in loaded rich
// text keeps only its result picture.
class TdaCustomRichEdit;

// Always false: there is no object interface; *Interface is cleared.
bool RichEditGetOleInterface(TdaCustomRichEdit* RichEdit, void** Interface);
// Always false: there is no object callback to register.
bool RichEditSetOleCallback(TdaCustomRichEdit* RichEdit, void* Callback);
