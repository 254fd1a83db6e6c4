#pragma once

// Makes the forms and list views known to assistive technology: a form's graphic controls are not Qt
// widgets, so without this a screen reader would see one blank window. Installing twice is harmless.
void InstallAccessibleFactory();
