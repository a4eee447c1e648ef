#pragma once
// The Dublin Core block in a shaped page head: reading it into the element lists and
// writing the composed block in its place.
#include "composer/dublincore/DcElements.h"
#include "composer/head/PageBuffer.h"
#include "composer/head/PageCodec.h"

// Fills `lists` from the block between the markers of the shaped head (the lists stay
// empty when there is no block inside the head). Each DC META line becomes an entry of its
// element with the LINK line right after it as its web link; the block's own schema line
// and generated-by comment are passed over; lines that fit no list are kept verbatim. Then
// the keywords not yet among the Subject entries and the description, when not yet among
// the Description entries, are added.
void ReadDCTags(const TPageBuffer& shaped, TPageCodec codec, TDcLists& lists, const QStringList& keyWords,
                const QString& description);

// Writes the composed block in place of the marked block of the shaped head: a block with
// lines replaces it (with an empty line before and after); without lines an empty block is
// removed (one empty line stays) and a block holding lines is kept. Raises EInvalidMetaTag
// "Unable to locate <HEAD> tag", "... </HEAD> tag", "... Dublin Core Section Start" or
// "... Dublin Core Section end"; the buffer is then unchanged.
void WriteDCTags(TPageBuffer& shaped, TPageCodec codec, const QStringList& dcTagList);
