// An otherwise empty folder still builds into a library.
