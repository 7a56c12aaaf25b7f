// Registration of every file resource type of the program with the resource
// manager. Nothing registers itself: the program's start-up and every test
// program call this once, before the first resource is asked for.
#pragma once

// Registers each type's prototype with its extension and folder; a second
// call does nothing. Main thread, before any other thread uses the manager.
void RegisterResourceTypes();
