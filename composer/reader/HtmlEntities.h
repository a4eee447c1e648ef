#pragma once
// The named character entities of HTML 4 ("&eacute;", "&nbsp;", "&euro;", ...), which pages
// use in their META values: the character a name stands for, letter case as written.
#include <QStringView>

// 0 when `name` (without "&" and ";") is not one of them.
char32_t HtmlEntityCode(QStringView name);
