#pragma once
// The classification details view (window 13): a classification, an item or a sub-item; for an
// item its sub-items; for items and sub-items every transaction and split part that carries them
// in either classification slot, their total and the classification-activity chart.
#include "pelora/views/modParentDetails.h"

ParentDetailsView& ClassificationDetails();
