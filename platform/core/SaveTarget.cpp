/*
 * Picks ReplaceWhole for a missing target or when all five conditions hold; any single failing
 * one, such as a second link, means WriteInPlace.
 */
#include "platform/core/SaveTarget.h"

TSaveMethod ChooseSaveMethod(const TSaveTarget& target) {
    if (!target.exists)
        return TSaveMethod::ReplaceWhole;
    const bool onlyContentChanges = target.regularFile && target.linkCount == 1 && target.ownedByUser &&
                                    target.groupKeepable && target.folderWritable;
    return onlyContentChanges ? TSaveMethod::ReplaceWhole : TSaveMethod::WriteInPlace;
}
