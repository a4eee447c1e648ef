#pragma once
// SimilarityScore: how alike two words look, as a percentage (Ratcliff/Obershelp pattern
// matching: twice the characters of the common runs over the total length).
#include <QByteArray>

// Both words are cut to 50 characters; two empty words score 0.
int SimilarityScore(const QByteArray& a, const QByteArray& b);
