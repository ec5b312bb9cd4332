/*
 * Asks whether a new category or a new subcategory is to be made; the base class builds both
 * options, and this class only gives them named pointers.
 */
#include "pelora/views/frmNewCategoryOrSubCategory.h"

frmNewCategoryOrSubCategory::frmNewCategoryOrSubCategory()
    : frmNewKindChooser("frmNewCategoryOrSubCategory", QStringLiteral("新建收支类别或子类别"), 3240, 1560,
                        {"optNewCategory", QStringLiteral("新建收支类别(&C)")},
                        {"optNewSubCategory", QStringLiteral("新建收支子类别(&S)")}),
      optNewCategory(firstOption),
      optNewSubCategory(secondOption) {}
