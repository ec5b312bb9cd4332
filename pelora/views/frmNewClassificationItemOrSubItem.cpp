/*
 * Asks whether a new classification item or sub-item is to be made; the base class builds and
 * places both options, and this constructor only names them.
 */
#include "pelora/views/frmNewClassificationItemOrSubItem.h"

frmNewClassificationItemOrSubItem::frmNewClassificationItemOrSubItem()
    : frmNewKindChooser("frmNewClassificationItemOrSubItem", QStringLiteral("新建分类项目或子项目"), 3240, 1560,
                        {"optNewClassificationItem", QStringLiteral("新建分类项目(&I)")},
                        {"optNewClassificationSubItem", QStringLiteral("新建分类子项目(&S)")}),
      optNewClassificationItem(firstOption),
      optNewClassificationSubItem(secondOption) {}
